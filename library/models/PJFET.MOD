* P-channel junction FET models (SPICE letter J, second polarity).
*
* Generic P-channel JFET, pinch-off 2 V
.MODEL JPJFET~ PJF(VTO=-2 BETA=1m LAMBDA=2m RD=1 RS=1 CGS=2p CGD=2p IS=10f)
*
* 2N5460 P-channel JFET
.MODEL J2N5460 PJF(VTO=-1.8 BETA=0.9m LAMBDA=3m RD=1 RS=1 CGS=5p CGD=3p IS=10f)
*
* J175 P-channel JFET switch
.MODEL JJ175 PJF(VTO=-4.5 BETA=1.6m LAMBDA=5m RD=2 RS=2 CGS=8p CGD=8p IS=10f)
