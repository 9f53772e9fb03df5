* N-channel MOSFET models (SPICE letter M). Level 1 models of the parts'
* typical threshold and transconductance.
*
* Generic N-channel enhancement MOSFET, threshold 2 V
.MODEL MNMOS~ NMOS(LEVEL=1 VTO=2 KP=50m LAMBDA=10m CGSO=100p CGDO=20p)
*
* Generic N-channel depletion MOSFET, threshold -2 V
.MODEL MNDMOS NMOS(LEVEL=1 VTO=-2 KP=20m LAMBDA=10m CGSO=100p CGDO=20p)
*
* 2N7000 small-signal N-channel enhancement MOSFET, 60 V 200 mA
.MODEL M2N7000 NMOS(LEVEL=1 VTO=2.1 KP=0.25 LAMBDA=8m RD=1 RS=0.5 CGSO=22p CGDO=5p)
*
* BS170 small-signal N-channel enhancement MOSFET, 60 V 500 mA
.MODEL MBS170 NMOS(LEVEL=1 VTO=2.1 KP=0.28 LAMBDA=8m RD=1 RS=0.5 CGSO=24p CGDO=6p)
*
* IRF510 power N-channel enhancement MOSFET, 100 V 5.6 A
.MODEL MIRF510 NMOS(LEVEL=1 VTO=3.7 KP=1.4 LAMBDA=2m RD=0.2 RS=0.1 CGSO=180p CGDO=30p)
