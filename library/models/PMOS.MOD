* P-channel MOSFET models (SPICE letter M, second polarity).
*
* Generic P-channel enhancement MOSFET, threshold -2 V
.MODEL MPMOS~ PMOS(LEVEL=1 VTO=-2 KP=25m LAMBDA=10m CGSO=100p CGDO=20p)
*
* Generic P-channel depletion MOSFET, threshold 2 V
.MODEL MPDMOS PMOS(LEVEL=1 VTO=2 KP=10m LAMBDA=10m CGSO=100p CGDO=20p)
*
* BS250 small-signal P-channel enhancement MOSFET, 45 V 230 mA
.MODEL MBS250 PMOS(LEVEL=1 VTO=-2.2 KP=0.15 LAMBDA=10m RD=2 RS=1 CGSO=40p CGDO=8p)
*
* IRF9510 power P-channel enhancement MOSFET, 100 V 4 A
.MODEL MIRF9510 PMOS(LEVEL=1 VTO=-3.5 KP=0.9 LAMBDA=2m RD=0.4 RS=0.2 CGSO=200p CGDO=40p)
