* Current-controlled switch models (SPICE letter W): closed above IT+IH,
* open below IT-IH.
*
* Generic current switch, threshold 1 mA
.MODEL WCSW~ CSW(IT=1m IH=0.1m RON=1 ROFF=1G)
*
* Reed relay contact, pull-in about 10 mA
.MODEL WREED CSW(IT=10m IH=2m RON=0.1 ROFF=1G)
