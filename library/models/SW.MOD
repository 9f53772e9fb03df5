* Voltage-controlled switch models (SPICE letter S): closed above VT+VH,
* open below VT-VH.
*
* Generic switch, threshold 2.5 V
.MODEL SSW~ SW(VT=2.5 VH=0.1 RON=1 ROFF=1G)
*
* Relay contact, threshold 0.5 V (the relay coil drives a 0/1 V control)
.MODEL SRELAY SW(VT=0.5 VH=0.1 RON=50m ROFF=1G)
*
* Logic-level switch for 5 V logic, threshold 1.4 V
.MODEL SLOGIC SW(VT=1.4 VH=0.2 RON=10 ROFF=100Meg)
