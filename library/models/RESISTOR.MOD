* Resistor models (SPICE letter R): temperature coefficients per kelvin and
* per kelvin squared.
*
* Ideal resistor
.MODEL RRESISTOR~ R(TC1=0 TC2=0)
*
* Metal film resistor, 50 ppm per kelvin
.MODEL RMETAL R(TC1=50u TC2=0)
*
* Carbon film resistor, -500 ppm per kelvin
.MODEL RCARBON R(TC1=-500u TC2=0)
