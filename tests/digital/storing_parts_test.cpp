// The shipped flip-flops, latches, registers and shift registers, each
// driven by switches (and pulsers) tick by tick as a designer would try it.
#include <gtest/gtest.h>

#include "tests/digital/tick_script.h"

namespace {

using StoringParts = TickScript;

const PartCase kFlipFlops[] = {
    // On a pulser (low 3, high 2): Q floats until the first tick's hold,
    // loads D at the rising edge of tick 4, keeps its state while D floats
    // at an edge.
    {"7474", "D PRE CLR",
     "D=1 PRE=1 CLR=1 +1 Q?Z /Q?Z +1 Q?0 /Q?1 +2 Q?0 +1 Q?1 /Q?0 D=Z +4 Q?1 +1 Q?1 D=0 +5 Q?0 /Q?1",
     "CLK"},
    // Clear released in the edge's own tick loads nothing; preset and clear
    // low together drive both outputs high.
    {"7474", "CLK#2 D#2 PRE#2 CLR#2",
     "CLK#2=0 D#2=1 PRE#2=1 CLR#2=0 +2 Q#2?0 /Q#2?1 CLR#2=1 CLK#2=1 +2 Q#2?0 CLK#2=0 +1 ^CLK#2 Q#2?1 /Q#2?0 "
     "PRE#2=0 CLR#2=0 +2 Q#2?1 /Q#2?1 CLR#2=1 +2 Q#2?1 /Q#2?0 PRE#2=1 CLR#2=0 +2 Q#2?0 /Q#2?1"},
    {"D Flip-Flop", "CLK D PRE CLR", "CLK=0 D=1 PRE=1 CLR=1 +2 ^CLK Q?1 /Q?0 D=0 +1 ^CLK Q?0 /Q?1"},
    // Rising edge, K active low: J 1 K 0 toggles, 1 1 sets, 0 0 clears,
    // 0 1 holds; preset low holds NOT-Q low.
    {"74LS109", "CLK PRE CLR J K",
     "CLK=0 PRE=1 CLR=0 J=1 K=0 +2 Q?0 /Q?1 CLR=1 +1 ^CLK Q?1 /Q?0 ^CLK Q?0 ^CLK Q?1 J,K=11 +1 ^CLK Q?1 "
     "J,K=00 +1 ^CLK Q?0 J,K=01 +1 ^CLK Q?0 PRE=0 +2 Q?1 /Q?0 CLR=0 +2 Q?1 /Q?1"},
    {"74LS109", "CLK#2 PRE#2 CLR#2 J#2 K#2", "CLK#2=0 PRE#2=1 CLR#2=0 J#2=1 K#2=0 +2 Q#2?0 CLR#2=1 +1 ^CLK#2 Q#2?1"},
    // Falling edge only: a change to or from floating is no edge.
    {"74LS73", "J K CLK CLR",
     "J=1 K=0 CLR=1 CLK=1 +2 Q?0 /Q?1 CLK=Z +1 CLK=0 +2 Q?0 CLK=Z +1 CLK=1 +2 Q?0 vCLK Q?1 /Q?0 K=1 +1 vCLK Q?0 "
     "vCLK Q?1 J=0 +1 vCLK Q?0 K=0 +1 vCLK Q?0 CLR=0 J=1 +2 Q?0 vCLK Q?0"},
    {"SR Flip-Flop", "S R CLK CLR", "S=1 R=0 CLR=1 CLK=1 +2 Q?0 vCLK Q?1 S=0 R=1 +1 vCLK Q?0 /Q?1"},
    // Nothing sets it at a reset: it floats until clocked or cleared.
    {"74LS107", "J K CLK CLR", "J,K=11 CLR=1 CLK=1 +2 Q?Z vCLK Q?1 vCLK Q?0 CLR=0 +2 Q?0 /Q?1"},
    {"74LS113", "J K CLK PRE", "J,K=00 PRE=0 CLK=1 +2 Q?1 /Q?0 PRE=1 J,K=01 +1 vCLK Q?0 J,K=10 +1 vCLK Q?1"},
    // One clock and one clear for both flip-flops.
    {"74LS114", "J K PRE J#2 K#2 PRE#2 CLK CLR",
     "CLK=1 PRE=1 PRE#2=1 CLR=0 J,K=11 J#2,K#2=10 +3 Q?0 /Q?1 Q#2?0 /Q#2?1 CLR=1 +1 vCLK Q?1 Q#2?1 "
     "J#2,K#2=01 +1 vCLK Q?0 Q#2?0 /Q#2?1 PRE=0 +2 Q?1 /Q?0 Q#2?0 CLR=0 +2 Q?1 /Q?1 Q#2?0 /Q#2?1"},
    {"74LS76", "J K CLK PRE CLR",
     "J,K=11 PRE=1 CLR=1 CLK=1 +2 Q?0 /Q?1 vCLK Q?1 /Q?0 vCLK Q?0 PRE=0 +2 Q?1 CLR=0 +2 Q?1 /Q?1 PRE=1 +2 Q?0 /Q?1"},
    {"74112", "J K CLK PRE CLR", "J,K=10 PRE=1 CLR=1 CLK=1 +2 Q?0 /Q?1 vCLK Q?1 J,K=01 +1 vCLK Q?0"},
    // The CMOS part: rising clock, set and reset active high.
    {"4027", "J K CLK S R",
     "J,K=11 S=0 R=1 CLK=0 +2 Q?0 /Q?1 R=0 +1 ^CLK Q?1 /Q?0 ^CLK Q?0 J,K=10 +1 ^CLK Q?1 J,K=00 +1 ^CLK Q?1 "
     "J,K=01 +1 ^CLK Q?0 S=1 +2 Q?1 /Q?0 R=1 +2 Q?1 /Q?1 S=0 +2 Q?0 /Q?1 J=Z R=0 +1 ^CLK Q?0"},
    {"4027", "J#2 K#2 CLK#2 S#2 R#2", "J#2,K#2=10 S#2,R#2=00 CLK#2=0 +2 ^CLK#2 Q#2?1 /Q#2?0 Q?0"},
};

TEST_F(StoringParts, FlipFlopsFollowTheirDataSheets)
{
    RunTable(kFlipFlops);
}

const PartCase kLatchesAndRegisters[] = {
    // Cleared in the first tick after a reset, transparent while LE is
    // high, floating while OE is high.
    {"74LS373", "D1 D2 D3 D4 D5 D6 D7 D8 OE LE",
     "@30=1 @37=1 D1,D2,D3,D4,D5,D6,D7,D8=10000001 OE=0 LE=0 +2 Q1,Q8?00 LE=1 +2 Q1,Q2,Q8?101 LE=0 D1=0 +2 Q1?1 "
     "OE=1 +2 Q1,Q8?ZZ OE=0 +2 Q1?1"},
    {"74LS75", "D1 D2 EN12 D3 D4 EN34",
     "D1,D2,D3,D4=1010 EN12=1 EN34=0 +2 Q1,Q2,Q3,Q4?1000 /Q1,/Q2?01 EN34=1 +2 Q3,Q4?10 EN12=0 D1=0 +2 Q1?1 /Q3,/Q4?01"},
    {"74LS375", "D1 D2 EN12", "D1,D2=01 EN12=1 +2 Q1,Q2?01 /Q1?1"},
    // Clear alone empties the latch; clear with enable demultiplexes.
    {"74LS256", "CLR E A0 A1 1D 2D",
     "CLR=0 E=1 +2 1Q0,1Q1,1Q2,1Q3?0000 CLR=1 E=0 A0,A1=10 1D,2D=11 +2 1Q1,2Q1,1Q0?110 A0,A1=01 1D=0 +2 1Q2,1Q1,2Q2?011 "
     "E=1 A0,A1=11 +2 1Q3?0 1Q1,2Q1,2Q2?111 CLR=0 E=0 1D,2D=10 +2 1Q3,1Q1,2Q1,2Q3?1000 E=1 +2 1Q3?0"},
    {"74LS259", "CLR E A0 A1 A2 D",
     "CLR=1 E=0 A0,A1,A2=101 D=1 +2 Q5?1 Q0?0 A0,A1,A2=111 +2 Q7?1 E=1 D=0 +2 Q5,Q7?11 CLR=0 +2 Q5,Q7?00"},
    // Stores and shows a floating input as it is.
    {"74LS379", "D1 D2 D3 D4 CLK",
     "D1,D2,D3,D4=1010 CLK=0 +2 Q1?Z ^CLK Q1,Q2,Q3,Q4?1010 D1,D2,D3,D4=Z101 +1 ^CLK Q1,Q2,Q3,Q4?Z101"},
    {"74LS374", "D1 D2 D3 D4 D5 D6 D7 D8 OE CLK",
     "@30=1 D1,D2,D3,D4,D5,D6,D7,D8=11000000 OE=0 CLK=0 +2 Q1?0 ^CLK Q1,Q2,Q3?110 D1=0 +2 Q1?1 OE=1 +2 Q1?Z"},
    {"74LS173", "CLR G1 G2 CLK D1 D2 D3 D4 M N",
     "CLR=0 G1,G2=00 M,N=00 D1,D2,D3,D4=1011 CLK=0 +2 ^CLK Q1,Q2,Q3,Q4?1011 M=1 +2 Q1?Z M=0 CLR=1 +2 Q1,Q3?00 "
     "CLR=0 G1=1 +1 ^CLK Q1?0"},
    {"74LS174", "CLK D1 D2 D3 D4 D5 D6 CLR",
     "CLR=1 CLK=0 D1,D2,D3,D4,D5,D6=101011 +2 Q1?0 ^CLK Q1,Q2,Q3,Q4,Q5,Q6?101011 CLR=0 +2 Q1,Q6?00"},
    {"74LS175", "CLR CLK D1 D2 D3 D4",
     "CLR=1 CLK=0 D1,D2,D3,D4=1001 +2 Q1?0 /Q1?1 ^CLK Q1,Q2,Q3,Q4?1001 /Q1,/Q2?01 CLR=0 +2 Q1,Q4,/Q4?001"},
    {"74LS273", "CLR CLK D1 D2 D3 D4 D5 D6 D7 D8",
     "CLR=1 CLK=0 D1,D2,D3,D4,D5,D6,D7,D8=10000001 +2 ^CLK Q1,Q2,Q8?101 CLR=0 +2 Q1,Q8?00 CLR=1 CLK=1 +2 Q1?0"},
    {"74LS298", "A1 B1 C1 D1 A2 B2 C2 D2 WS CLK",
     "A1,B1,C1,D1=1100 A2,B2,C2,D2=0011 WS=0 CLK=1 +2 vCLK QA,QB,QC,QD?1100 WS=1 +1 vCLK QA,QB,QC,QD?0011"},
    {"74LS377", "G CLK D1 D2 D3 D4 D5 D6 D7 D8",
     "G=1 CLK=0 D1,D2,D3,D4,D5,D6,D7,D8=10000001 +2 ^CLK Q1?0 G=0 +1 ^CLK Q1,Q2,Q8?101"},
    {"74LS378", "CLK D1 D2 D3 D4 D5 D6 G", "G=0 CLK=0 D1,D2,D3,D4,D5,D6=110000 +2 ^CLK Q1,Q2,Q3?110 G=1 D1=0 +1 ^CLK Q1?1"},
};

TEST_F(StoringParts, LatchesAndRegistersFollowTheirDataSheets)
{
    RunTable(kLatchesAndRegisters);
}

const PartCase kShiftRegisters[] = {
    // Load, shift right, shift left, hold, clear.
    {"74LS194", "CLK S0 S1 SL SR CLR A B C D",
     "CLR=1 CLK=0 S0,S1=11 A,B,C,D=1010 +1 ^CLK QA,QB,QC,QD?1010 S1=0 SR=0 +1 ^CLK QA,QB,QC,QD?0101 "
     "S0,S1=01 SL=1 +1 ^CLK QA,QB,QC,QD?1011 S1=0 +1 ^CLK QA,QB,QC,QD?1011 CLR=0 +2 QA,QB,QC,QD?0000"},
    {"74LS95", "MODE CK1 CK2 D C B A SER",
     "MODE=1 CK1,CK2=11 D,C,B,A=1001 SER=0 +2 vCK2 QA,QB,QC,QD?1001 MODE=0 SER=1 +1 vCK1 QA,QB,QC,QD?1100 "
     "vCK1 QA,QB,QC,QD?1110 MODE=1 +1 vCK1 QA,QB,QC,QD?1110"},
    {"74LS96", "SER PE CLK A B C D E CLR",
     "CLR=0 PE=0 SER=1 CLK=0 A,B,C,D,E=10100 +2 QA,QB,QC,QD,QE?00000 CLR=1 +1 ^CLK QA,QB,QC,QD,QE?10000 SER=0 +1 "
     "^CLK QA,QB,QC,QD,QE?01000 PE=1 +3 QA,QB,QC,QD,QE?11100 PE=0 +1 ^CLK QA,QB,QC,QD,QE?01110"},
    {"74LS164", "A B CLK CLR", "A,B=11 CLR=0 CLK=0 +2 QA,QB?00 CLR=1 +1 ^CLK QA,QB?10 B=0 +1 ^CLK QA,QB,QC?010 CLR=0 +2 QB?0"},
    // Its inverted output is the first pin named QH.
    {"74LS165", "H G F E D C B A SER SH/LD INH CLK",
     "H,G,F,E,D,C,B,A=10000001 SER=0 SH/LD=0 INH=0 CLK=0 +3 QH#2?1 QH?0 SH/LD=1 +1 ^CLK QH#2?0 ^CLK ^CLK ^CLK ^CLK ^CLK "
     "^CLK QH#2?1 INH=1 +1 ^CLK QH#2?1 INH=0 +1 ^CLK QH#2?0 QH?1"},
    // The first tick after a reset empties the stages.
    {"74LS166", "H G F E D C B A SER SH/LD CLK INH CLR",
     "@53=1 +1 @53?0 H,G,F,E,D,C,B,A=01000001 SER=1 SH/LD=0 INH=0 CLR=1 CLK=0 +2 ^CLK QH?0 SH/LD=1 +1 ^CLK QH?1 "
     "^CLK QH?0 @50?1 CLR=0 +2 QH?0 @56?0"},
    // J and K-bar (the first pin named QD is the inverted output): 0 0
    // shifts in 0, 1 1 a 1, 1 0 the first stage inverted,
    // 0 1 it as it is, a floating J a 1.
    {"74LS195", "J K CLK SH/LD D C B A CLR",
     "CLR=1 SH/LD=0 D,C,B,A=0011 J,K=00 CLK=0 +2 ^CLK QA,QB,QC,QD#2?1100 QD?1 SH/LD=1 +1 ^CLK QA,QB,QC,QD#2?0110 "
     "J,K=11 +1 ^CLK QA,QB,QC,QD#2?1011 J,K=10 +1 ^CLK QA,QB,QC,QD#2?0101 J,K=01 +1 ^CLK QA,QB,QC,QD#2?0010 "
     "J,K=Z1 +1 ^CLK QA,QB,QC,QD#2?1001 QD?0 CLR=0 +2 QA,QB,QC,QD#2?0000 QD?1"},
    // Either clock shifts while the other is low; a floating J gives 1
    // by the first clock, 0 by the second.
    {"74LS199", "J K CLK INH H G F E D C B A SH/LD CLR",
     "CLR=1 SH/LD=0 INH=0 H,G,F,E,D,C,B,A=00000011 J,K=00 CLK=0 +2 ^CLK QA,QB,QC,QH?1100 SH/LD=1 +1 ^CLK QA,QB,QC?011 "
     "J=Z +1 ^CLK QA,QB?10 ^INH QA,QB?01 CLR=0 +2 QA,QB,QC?000"},
};

TEST_F(StoringParts, ShiftRegistersFollowTheirDataSheets)
{
    RunTable(kShiftRegisters);
}

}  // namespace
