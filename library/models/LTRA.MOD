* Lossy transmission line models (SPICE letter O): resistance, inductance,
* conductance and capacitance per metre, and the length in metres.
*
* Lossless 50 ohm line, 1 m
.MODEL OLTRA~ LTRA(R=0 L=250n G=0 C=100p LEN=1)
*
* RG-58 coaxial cable, 1 m
.MODEL ORG58 LTRA(R=0.05 L=253n G=0 C=101p LEN=1)
