* N-channel GaAs MESFET models (SPICE letter Z).
*
* Generic N-channel MESFET
.MODEL ZNMESFET~ NMF(VTO=-2 BETA=1m B=0.3 ALPHA=2 LAMBDA=10m RD=1 RS=1 CGS=1p CGD=0.2p)
