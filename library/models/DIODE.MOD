* Diode models. An entry's name is the SPICE letter D followed by the part
* name; the entry marked with '~' is the one a diode without its own model
* file uses. Parameters are those of the parts' data sheets.
*
* Generic junction diode
.MODEL DDIODE~ D(IS=10f N=1 RS=0.5 CJO=2p TT=10n BV=100 IBV=100u)
*
* 1N4148 small-signal switching diode, 100 V
.MODEL D1N4148 D(IS=2.52n RS=0.568 N=1.752 CJO=4p M=0.4 TT=20n BV=100 IBV=100u)
*
* 1N914 small-signal switching diode, 100 V
.MODEL D1N914 D(IS=2.52n RS=0.568 N=1.752 CJO=4p M=0.4 TT=20n BV=100 IBV=100u)
*
* 1N4001 rectifier, 1 A 50 V
.MODEL D1N4001 D(IS=14.1n N=1.98 RS=33.9m CJO=25.9p M=0.44 VJ=0.325 TT=5.7u BV=50 IBV=5u)
*
* 1N4004 rectifier, 1 A 400 V
.MODEL D1N4004 D(IS=14.1n N=1.98 RS=33.9m CJO=25.9p M=0.44 VJ=0.325 TT=5.7u BV=400 IBV=5u)
*
* 1N4007 rectifier, 1 A 1000 V
.MODEL D1N4007 D(IS=14.1n N=1.98 RS=33.9m CJO=25.9p M=0.44 VJ=0.325 TT=5.7u BV=1000 IBV=5u)
*
* 1N5817 Schottky rectifier, 1 A 20 V
.MODEL D1N5817 D(IS=31.7u N=1.373 RS=51m CJO=190p M=0.5 VJ=0.35 EG=0.69 BV=20 IBV=1m)
*
* 1N5819 Schottky rectifier, 1 A 40 V
.MODEL D1N5819 D(IS=31.7u N=1.373 RS=51m CJO=190p M=0.5 VJ=0.35 EG=0.69 BV=40 IBV=1m)
*
* BAT85 small-signal Schottky diode, 30 V
.MODEL DBAT85 D(IS=2.1u N=1.04 RS=2.6 CJO=11p M=0.35 VJ=0.3 EG=0.69 BV=30 IBV=2u)
*
* Red light-emitting diode, about 1.9 V at 10 mA
.MODEL DLED D(IS=1e-20 N=1.8 RS=2 CJO=40p M=0.3 BV=5 IBV=10u)
*
* Green light-emitting diode, about 2.1 V at 10 mA
.MODEL DLED_GREEN D(IS=1e-21 N=1.9 RS=3 CJO=40p M=0.3 BV=5 IBV=10u)
