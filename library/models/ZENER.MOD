* Zener diode models (SPICE letter D, second polarity). The breakdown
* voltage BV and the test current IBV are the parts' nominal Zener voltage
* and current.
*
* Generic 5.1 V Zener diode
.MODEL DZENER~ D(IS=1n N=1.5 RS=1 CJO=100p BV=5.1 IBV=10m)
*
* 1N4728 Zener diode, 3.3 V 1 W
.MODEL D1N4728 D(IS=1n N=1.5 RS=0.5 CJO=380p BV=3.3 IBV=76m)
*
* 1N4733 Zener diode, 5.1 V 1 W
.MODEL D1N4733 D(IS=1n N=1.5 RS=0.5 CJO=280p BV=5.1 IBV=49m)
*
* 1N4740 Zener diode, 10 V 1 W
.MODEL D1N4740 D(IS=1n N=1.5 RS=0.6 CJO=125p BV=10 IBV=25m)
*
* 1N4742 Zener diode, 12 V 1 W
.MODEL D1N4742 D(IS=1n N=1.5 RS=0.7 CJO=110p BV=12 IBV=21m)
*
* 1N4744 Zener diode, 15 V 1 W
.MODEL D1N4744 D(IS=1n N=1.5 RS=0.9 CJO=95p BV=15 IBV=17m)
*
* 1N750 Zener diode, 4.7 V 500 mW
.MODEL D1N750 D(IS=1n N=1.5 RS=1.5 CJO=160p BV=4.7 IBV=20m)
