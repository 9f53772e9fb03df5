* P-channel GaAs MESFET models (SPICE letter Z, second polarity).
*
* Generic P-channel MESFET
.MODEL ZPMESFET~ PMF(VTO=-2 BETA=0.5m B=0.3 ALPHA=2 LAMBDA=10m RD=1 RS=1 CGS=1p CGD=0.2p)
