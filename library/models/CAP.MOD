* Capacitor models (SPICE letter C): temperature coefficients of the
* dielectric per kelvin and per kelvin squared. The simulator takes a
* capacitor's model name before its value: C1 1 2 CCAP 1u.
*
* Ideal capacitor
.MODEL CCAP~ C(TC1=0 TC2=0)
*
* C0G/NP0 ceramic capacitor
.MODEL CC0G C(TC1=0 TC2=0)
*
* X7R ceramic capacitor
.MODEL CX7R C(TC1=-0.5m TC2=0)
