* Uniformly distributed RC line models (SPICE letter U).
*
* Generic RC line
.MODEL UURC~ URC(K=2 FMAX=1G RPERL=1k CPERL=1p)
