* SimCode models of the digital parts in the analog run. Each names the
* code model that stands for the part (code=) and its minimum, typical
* and maximum propagation delay (tp=) and input load (ld=); a device's
* timing selection (the mntymx clause of its Parameters) goes in at the end.

*Inverter (inverter)
.MODEL A74LS04 xsimcode(code=d_inverter tp=5n,10n,15n ld=0.5p,1p,1.5p {mntymx})

*2-In AND (and)
.MODEL A74LS08 xsimcode(code=d_and tp=5n,10n,15n ld=0.5p,1p,1.5p {mntymx})

*2-In OR (or)
.MODEL A74LS32 xsimcode(code=d_or tp=5n,10n,15n ld=0.5p,1p,1.5p {mntymx})

*2-In NAND (nand)
.MODEL A74LS00~ xsimcode(code=d_nand tp=5n,10n,15n ld=0.5p,1p,1.5p {mntymx})

*2-In NOR (nor)
.MODEL A74LS02 xsimcode(code=d_nor tp=5n,10n,15n ld=0.5p,1p,1.5p {mntymx})

*2-In XOR (xor)
.MODEL A74LS86 xsimcode(code=d_xor tp=5n,10n,15n ld=0.5p,1p,1.5p {mntymx})

*74LS10 (nand)
.MODEL A74LS10 xsimcode(code=d_nand tp=5n,10n,15n ld=0.5p,1p,1.5p {mntymx})

*74LS11 (and)
.MODEL A74LS11 xsimcode(code=d_and tp=5n,10n,15n ld=0.5p,1p,1.5p {mntymx})

*74LS27 (nor)
.MODEL A74LS27 xsimcode(code=d_nor tp=5n,10n,15n ld=0.5p,1p,1.5p {mntymx})

*74LS20 (nand)
.MODEL A74LS20 xsimcode(code=d_nand tp=5n,10n,15n ld=0.5p,1p,1.5p {mntymx})

*74LS21 (and)
.MODEL A74LS21 xsimcode(code=d_and tp=5n,10n,15n ld=0.5p,1p,1.5p {mntymx})

*74LS133 (nand)
.MODEL A74LS133 xsimcode(code=d_nand tp=5n,10n,15n ld=0.5p,1p,1.5p {mntymx})

*74LS07 (open_c)
.MODEL A74LS07 xsimcode(code=d_open_c tp=5n,10n,15n ld=0.5p,1p,1.5p {mntymx})

*4001 (nor)
.MODEL A4001 xsimcode(code=d_nor tp=60n,125n,250n ld=2.5p,5p,7.5p {mntymx})

*4011 (nand)
.MODEL A4011 xsimcode(code=d_nand tp=60n,125n,250n ld=2.5p,5p,7.5p {mntymx})

*4070 (xor)
.MODEL A4070 xsimcode(code=d_xor tp=60n,125n,250n ld=2.5p,5p,7.5p {mntymx})

*4071 (or)
.MODEL A4071 xsimcode(code=d_or tp=60n,125n,250n ld=2.5p,5p,7.5p {mntymx})

*4081 (and)
.MODEL A4081 xsimcode(code=d_and tp=60n,125n,250n ld=2.5p,5p,7.5p {mntymx})

*4023 (nand)
.MODEL A4023 xsimcode(code=d_nand tp=60n,125n,250n ld=2.5p,5p,7.5p {mntymx})

*4025 (nor)
.MODEL A4025 xsimcode(code=d_nor tp=60n,125n,250n ld=2.5p,5p,7.5p {mntymx})

*4073 (and)
.MODEL A4073 xsimcode(code=d_and tp=60n,125n,250n ld=2.5p,5p,7.5p {mntymx})

*4075 (or)
.MODEL A4075 xsimcode(code=d_or tp=60n,125n,250n ld=2.5p,5p,7.5p {mntymx})

*4002 (nor)
.MODEL A4002 xsimcode(code=d_nor tp=60n,125n,250n ld=2.5p,5p,7.5p {mntymx})

*4012 (nand)
.MODEL A4012 xsimcode(code=d_nand tp=60n,125n,250n ld=2.5p,5p,7.5p {mntymx})

*4072 (or)
.MODEL A4072 xsimcode(code=d_or tp=60n,125n,250n ld=2.5p,5p,7.5p {mntymx})

*4082 (and)
.MODEL A4082 xsimcode(code=d_and tp=60n,125n,250n ld=2.5p,5p,7.5p {mntymx})

*4069 (inverter)
.MODEL A4069 xsimcode(code=d_inverter tp=60n,125n,250n ld=2.5p,5p,7.5p {mntymx})

*4049 (inverter)
.MODEL A4049 xsimcode(code=d_inverter tp=60n,125n,250n ld=2.5p,5p,7.5p {mntymx})

*4050 (buffer)
.MODEL A4050 xsimcode(code=d_buffer tp=60n,125n,250n ld=2.5p,5p,7.5p {mntymx})

*74LS125 (tristate)
.MODEL A74LS125 xsimcode(code=d_tristate tp=5n,10n,15n ld=0.5p,1p,1.5p {mntymx})

*74LS126 (tristate)
.MODEL A74LS126 xsimcode(code=d_tristate tp=5n,10n,15n ld=0.5p,1p,1.5p {mntymx})

*74LS367 (tristate)
.MODEL A74LS367 xsimcode(code=d_tristate tp=5n,10n,15n ld=0.5p,1p,1.5p {mntymx})

*74LS240 (tristate)
.MODEL A74LS240 xsimcode(code=d_tristate tp=5n,10n,15n ld=0.5p,1p,1.5p {mntymx})

*74LS241 (tristate)
.MODEL A74LS241 xsimcode(code=d_tristate tp=5n,10n,15n ld=0.5p,1p,1.5p {mntymx})

*74LS244 (tristate)
.MODEL A74LS244 xsimcode(code=d_tristate tp=5n,10n,15n ld=0.5p,1p,1.5p {mntymx})

*7474 (dff)
.MODEL A74LS74 xsimcode(code=d_dff tp=10n,20n,30n ld=0.5p,1p,1.5p {mntymx})

*D Flip-Flop (dff)
.MODEL AD-FF xsimcode(code=d_dff tp=10n,20n,30n ld=0.5p,1p,1.5p {mntymx})

*74LS73 (jkff)
.MODEL A74LS73 xsimcode(code=d_jkff tp=10n,20n,30n ld=0.5p,1p,1.5p {mntymx})

*SR Flip-Flop (srff)
.MODEL ASR-FF xsimcode(code=d_srff tp=10n,20n,30n ld=0.5p,1p,1.5p {mntymx})

*74LS107 (jkff)
.MODEL A74LS107 xsimcode(code=d_jkff tp=10n,20n,30n ld=0.5p,1p,1.5p {mntymx})

*74LS76 (jkff)
.MODEL A74LS76 xsimcode(code=d_jkff tp=10n,20n,30n ld=0.5p,1p,1.5p {mntymx})

*74112 (jkff)
.MODEL A74LS112 xsimcode(code=d_jkff tp=10n,20n,30n ld=0.5p,1p,1.5p {mntymx})

*74LS75 (dlatch)
.MODEL A74LS75 xsimcode(code=d_dlatch tp=10n,20n,30n ld=0.5p,1p,1.5p {mntymx})
