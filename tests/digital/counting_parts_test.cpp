// The shipped counters, each driven by switches or a pulser tick by tick.
#include <gtest/gtest.h>

#include "tests/digital/tick_script.h"

namespace {

using CountingParts = TickScript;

#define Q4 "QD,QC,QB,QA"

const PartCase kSynchronous[] = {
    // On a pulser of low 3 and high 2 the edges come at ticks 4, 9, 14 ...;
    // a count word past 9 goes to 0 at the next edge.
    {"74LS160", "ENP ENT LOAD CLR",
     "ENP,ENT,LOAD,CLR=1111 +20 " Q4 "?0100 RCO?0 +25 " Q4 "?1001 RCO?1 +5 " Q4 "?0000 @30=12 +2 " Q4 "?1100 +3 " Q4
     "?0000",
     "CLK"},
    {"74LS160", "ENP ENT LOAD CLR CLK D C B A",
     "ENP,ENT,LOAD,CLR=1111 CLK=0 +2 ^CLK ^CLK " Q4 "?0010 CLR=0 +2 " Q4 "?0000 CLR=1 LOAD=0 D,C,B,A=0111 +1 ^CLK " Q4
     "?0111 LOAD=1 ENP=0 +1 ^CLK " Q4 "?0111 ENP=1 ENT=0 +1 ^CLK " Q4 "?0111 RCO?0"},
    // Clears without a clock.
    {"74LS161", "ENP ENT LOAD CLR CLK D C B A",
     "ENP,ENT,LOAD,CLR=1111 CLK=0 +2 ^CLK ^CLK ^CLK " Q4 "?0011 CLR=0 +2 " Q4 "?0000 CLR=1 LOAD=0 D,C,B,A=1110 +1 ^CLK " Q4
     "?1110 LOAD=1 +1 ^CLK " Q4 "?1111 RCO?1 ^CLK " Q4 "?0000 RCO?0"},
    // Clear only at a clock edge.
    {"74LS162", "ENP ENT LOAD CLR CLK", "ENP,ENT,LOAD,CLR=1111 CLK=0 +2 ^CLK ^CLK " Q4 "?0010 CLR=0 +2 " Q4 "?0010 ^CLK " Q4 "?0000"},
    {"74LS163", "ENP ENT LOAD CLR CLK D C B A",
     "ENP,ENT,LOAD,CLR=1111 CLK=0 +2 ^CLK ^CLK ^CLK " Q4 "?0011 CLR=0 +2 " Q4 "?0011 ^CLK " Q4 "?0000 CLR=1 LOAD=0 "
     "D,C,B,A=1111 +1 ^CLK " Q4 "?1111 RCO?1"},
    // Up and down, the carry low at the end of the count.
    {"74LS168", "ENP ENT LOAD U/D CLK D C B A",
     "ENP,ENT,LOAD,U/D=0011 CLK=0 +2 ^CLK " Q4 "?0001 U/D=0 +1 ^CLK " Q4 "?0000 RCO?0 ^CLK " Q4 "?1001 RCO?1 U/D=1 +3 RCO?0 "
     "^CLK " Q4 "?0000 LOAD=0 D,C,B,A=0110 +1 ^CLK " Q4 "?0110 LOAD=1 ENT=1 +1 ^CLK " Q4 "?0110 RCO?1"},
    {"74LS169", "ENP ENT LOAD U/D CLK",
     "ENP,ENT,LOAD,U/D=0010 CLK=0 +2 ^CLK " Q4 "?1111 RCO?1 U/D=1 +3 RCO?0 ^CLK " Q4 "?0000 RCO?1"},
    {"74LS190", "CTEN LOAD D/U CLK D C B A",
     "CTEN,LOAD,D/U=010 CLK=0 +2 ^CLK " Q4 "?0001 MAX/MIN?0 ^CLK ^CLK ^CLK ^CLK ^CLK ^CLK ^CLK ^CLK " Q4
     "?1001 MAX/MIN?1 RCO?1 +1 RCO?0 ^CLK " Q4 "?0000 LOAD=0 D,C,B,A=0110 +3 " Q4 "?0110 LOAD=1 D/U=1 +1 ^CLK " Q4
     "?0101 CTEN=1 +1 ^CLK " Q4 "?0101"},
    {"74LS191", "CTEN LOAD D/U CLK D C B A",
     "CTEN,LOAD,D/U=011 CLK=0 +2 ^CLK " Q4 "?1111 MAX/MIN?0 ^CLK " Q4 "?1110 LOAD=0 D,C,B,A=1000 +3 " Q4 "?1000"},
    // Counting up from the states past 9 finds the count again.
    {"74LS192", "UP DN LOAD CLR D C B A",
     "UP,DN,LOAD,CLR=0110 +2 @50=10 ^UP " Q4 "?1011 @50=11 ^UP " Q4 "?0110 @50=12 ^UP " Q4 "?1101 @50=13 ^UP " Q4
     "?0100 @50=14 ^UP " Q4 "?1111 @50=15 ^UP " Q4 "?0010 @50=8 ^UP " Q4 "?1001 CO?1 +1 CO?0 ^UP " Q4
     "?0000 CO?1 DN=0 +1 UP=1 +1 ^DN " Q4 "?1001 BO?1 CLR=1 +2 " Q4 "?0000 BO?0"},
    // Load and clear act without a clock.
    {"74LS193", "UP DN LOAD CLR D C B A",
     "UP,DN,LOAD,CLR=0010 D,C,B,A=1010 +2 LOAD=0 +2 " Q4 "?1010 LOAD=1 CLR=1 +2 " Q4 "?0000 CLR=0 UP=0 DN=1 +1 ^UP " Q4
     "?0001 DN=0 +1 UP=1 +1 ^DN " Q4 "?0000 ^DN " Q4 "?1111 BO?1"},
    {"74ALS568", "SCLR ENP ENT U/D LOAD ACLR OE CLK D C B A",
     "SCLR,ENP,ENT,U/D,LOAD,ACLR,OE=1001110 CLK=0 +2 ^CLK " Q4 "?0001 OE=1 +2 QA?Z OE=0 ACLR=0 +2 " Q4
     "?0000 ACLR=1 U/D=0 +1 ^CLK " Q4 "?1001 RCO?1 U/D=1 +3 RCO?0 SCLR=0 +1 QA?1 ^CLK " Q4 "?0000 SCLR=1 LOAD=0 "
     "D,C,B,A=0101 +1 ^CLK " Q4 "?0101"},
    {"74ALS569", "SCLR ENP ENT U/D LOAD ACLR OE CLK", "SCLR,ENP,ENT,U/D,LOAD,ACLR,OE=1000110 CLK=0 +2 ^CLK " Q4 "?1111 RCO?1 ^CLK " Q4 "?1110"},
};

TEST_F(CountingParts, SynchronousCountersFollowTheirDataSheets)
{
    RunTable(kSynchronous);
}

#define NINE_PULSES "vCKA +3 vCKA +3 vCKA +3 vCKA +3 vCKA +3 vCKA +3 vCKA +3 vCKA +3 vCKA +3 "

const PartCase kRipple[] = {
    // QA drives CKB, as the data sheet wires it for a decade.
    {"74LS90", "R9(1) R9(2) R0(1) R0(2) CKA",
     "R9(1),R9(2),R0(1),R0(2)=0011 CKA=1 +2 " Q4 "?0000 R0(1)=0 +1 " NINE_PULSES Q4 "?1001 vCKA +3 " Q4
     "?0000 R9(1),R9(2),R0(1),R0(2)=1111 +2 " Q4 "?1001 R9(1)=0 +1 " Q4 "?1001 +1 " Q4 "?0000",
     nullptr, 3, 2, "QA>CKB"},
    // Its reset waits a tick for the set-to-9 inputs to let go.
    {"74LS290", "R9(1) R9(2) R0(1) R0(2) CKA",
     "R9(1),R9(2),R0(1),R0(2)=1111 +2 " Q4 "?1001 R9(1)=0 +1 " Q4 "?1001 +1 " Q4 "?1001 +1 " Q4 "?0000",
     nullptr, 3, 2, "QA>CKB"},
    {"74LS92", "R0(1) R0(2) CKA CKB",
     "R0(1),R0(2)=11 CKA,CKB=11 +2 QD,QC,QB?000 R0(1)=0 +1 vCKB +2 QD,QC,QB?001 vCKB +2 QD,QC,QB?010 vCKB +2 "
     "QD,QC,QB?100 vCKB +2 QD,QC,QB?101 vCKB +2 QD,QC,QB?110 vCKB +2 QD,QC,QB?000 vCKA +2 QA?1"},
    // The stages change one tick apart.
    {"74LS93", "R0(1) R0(2) CKA",
     "R0(1),R0(2)=11 CKA=1 +2 " Q4 "?0000 R0(1)=0 +1 vCKA +4 vCKA +4 vCKA +4 vCKA +4 vCKA +4 vCKA +4 vCKA +4 " Q4
     "?0111 CKA=0 +2 QA,QB,QC,QD?0110 +1 QA,QB,QC,QD?0010 +1 QA,QB,QC,QD?0000 +1 QA,QB,QC,QD?0001",
     nullptr, 3, 2, "QA>CKB"},
    {"74LS293", "R0(1) R0(2) CKA CKB",
     "R0(1),R0(2)=11 CKA,CKB=11 +2 R0(1)=0 +1 vCKB +2 QD,QC,QB?001 vCKB +2 QD,QC,QB?010 vCKA +2 QA?1 R0(1)=1 +2 " Q4
     "?0000"},
    // A falling CK2 while clear is low leaves the count at 0.
    {"74LS197", "CLR LOAD CK1 CK2 D C B A",
     "CLR,LOAD=11 CK1,CK2=11 +2 vCK1 " Q4 "?0001 vCK2 " Q4 "?0011 vCK2 " Q4 "?0101 LOAD=0 D,C,B,A=1100 +3 " Q4
     "?1100 LOAD=1 +1 vCK1 " Q4 "?1101 CLR=0 +2 " Q4 "?0000 vCK2 " Q4 "?0000"},
    // Dark until the first clock lights Q1; reset lights Q0.
    {"4022", "INH CLK RST",
     "INH,RST=00 CLK=0 +2 Q0,Q1,Q2,Q3,Q4,Q5,Q6,Q7?00000000 CO?1 ^CLK Q0,Q1,Q2?010 ^CLK Q2?1 ^CLK ^CLK ^CLK Q5?1 CO?0 "
     "RST=1 +2 Q0,Q5?10 CO?1 RST=0 +1 ^CLK Q1?1 INH=1 +1 CLK=1 +1 Q1?1 vINH Q2?1"},
    // Each counter only by its own clock, enable and reset.
    {"4520", "CLKA ENA RSTA CLKB ENB RSTB",
     "RSTA,RSTB=00 ENA,ENB=11 CLKA,CLKB=00 +2 ^CLKA Q4A,Q3A,Q2A,Q1A?0001 Q1B?0 ^CLKB Q1B?1 Q1A?1 vENA Q2A,Q1A?10 "
     "RSTA=1 +2 Q1A,Q2A?00 Q1B?1 CLKA=1 +1 ENA=0 +1 CLKA=0 +1 RSTA=0 +1 ^CLKA Q1A?0"},
};

TEST_F(CountingParts, RippleAndOtherCountersFollowTheirDataSheets)
{
    RunTable(kRipple);
}

}  // namespace
