/*
 * Works out the outputs of five arithmetic devices from the pins as they stand now. Pin levels
 * become numbers or bools, the logic runs on those, and the results go out through SetPin. No
 * function calls another or keeps a result, so their order does not matter.
 */
#include "digital/combinational_evaluators.h"
#include "digital/logic_numbers.h"
#include "digital/pin_access.h"

void EvalAdder4(ObjList* d)
{
    const int a = PinNumber(d, {4, 3, 2, 1});
    const int b = PinNumber(d, {8, 7, 6, 5});
    // With 9, 8 and a high p9 the sum is 18: p14 (above 15) and p12 (the 2) go high, the other sum
    // pins low.
    const int sum = a + b + PinNow(d, 9);
    SetPin(d, 13, sum & 1);
    SetPin(d, 12, sum & 2);
    SetPin(d, 11, sum & 4);
    SetPin(d, 10, sum & 8);
    SetPin(d, 14, sum > 15);
}

void EvalMagnitudeComparator4(ObjList* d)
{
    const int a = PinNumber(d, {4, 3, 2, 1});
    const int b = PinNumber(d, {8, 7, 6, 5});
    bool less = false, equal = false, greater = false;
    if (a < b) {
        less = true;
    } else if (a > b) {
        greater = true;
    } else if (PinNow(d, 10)) {
        equal = true;
    } else {
        // Equal operands pass the cascade inputs on; both low drive both
        // outputs high, both high leave all three low.
        const bool inLess = PinNow(d, 9), inGreater = PinNow(d, 11);
        less = inLess == inGreater ? !inLess : inLess;
        greater = inLess == inGreater ? !inLess : inGreater;
    }
    SetPin(d, 12, less);
    SetPin(d, 13, equal);
    SetPin(d, 14, greater);
}

void EvalParity9(ObjList* d)
{
    int ones = 0;
    for (int pin = 1; pin <= 9; ++pin) ones += PinNow(d, pin);
    // No high pin at all counts as even, so p10 is high then.
    SetPin(d, 10, ones % 2 == 0);
    SetPin(d, 11, ones % 2 != 0);
}

// Carry lookahead for four stages: p8, p6, p4, p2 are their active-low generates, p7, p5, p3, p1
// their active-low propagates and p9 the carry in. A carry leaves a stage that generates one or
// propagates the one it gets.
void EvalPriorityEncoder8To3(ObjList* d)
{
    bool p[10] = {};
    for (int pin = 1; pin <= 9; ++pin) p[pin] = PinNow(d, pin);
    const bool p14 = !p[8] || (!p[7] && p[9]);
    const bool p13 = !p[6] || (!p[8] && !p[5]) || (!p[7] && !p[5] && p[9]);
    const bool p12 = !p[4] || (!p[6] && !p[3]) || (!p[8] && !p[5] && !p[3]) ||
                     (!p[7] && !p[5] && !p[3] && p[9]);
    // The group propagate (active low) is low only while every stage
    // propagates, that is while all four propagate inputs are low.
    const bool p10 = p[7] || p[5] || p[3] || p[1];
    const bool p11Low = !p[2] || (!p[4] && !p[1]) || (!p[6] && !p[3] && !p[1]) ||
                        (!p[8] && !p[5] && !p[3] && !p[1]);
    SetPin(d, 10, p10);
    SetPin(d, 11, !p11Low);
    SetPin(d, 12, p12);
    SetPin(d, 13, p13);
    SetPin(d, 14, p14);
}

void EvalAlu4(ObjList* d)
{
    const bool s3 = PinNow(d, 1), s2 = PinNow(d, 2), s1 = PinNow(d, 3), s0 = PinNow(d, 4);
    const bool cn = PinNow(d, 13), logic = PinNow(d, 14);
    bool x[4], y[4];
    for (int i = 0; i < 4; ++i) {
        const bool a = PinNow(d, 8 - i), b = PinNow(d, 12 - i);
        x[i] = !(a || (b && s0) || (!b && s1));
        y[i] = !((a && !b && s2) || (a && b && s3));
    }
    // Logic mode keeps this all-true row, so no bit depends on another and each f is high where x
    // equals y.
    bool c[4] = {true, true, true, true};
    if (!logic) {
        // The carry input is active low. With s3, s0 and cn high and s2, s1 low, 9 and 8 add to
        // 17: only f[0] is high, and p15 goes low for the carry.
        c[0] = !cn;
        c[1] = !(x[0] || (y[0] && cn));
        c[2] = !(x[1] || (x[0] && y[1]) || (y[0] && y[1] && cn));
        c[3] = !(x[2] || (x[1] && y[2]) || (x[0] && y[1] && y[2]) || (y[0] && y[1] && y[2] && cn));
    }
    bool f[4];
    for (int i = 0; i < 4; ++i) {
        f[i] = c[i] != (x[i] != y[i]);
        SetPin(d, 22 - i, f[i]);
    }
    const bool allY = y[0] && y[1] && y[2] && y[3];
    const bool g = !(x[3] || (x[2] && y[3]) || (x[1] && y[2] && y[3]) || (x[0] && y[1] && y[2] && y[3]));
    SetPin(d, 16, f[0] && f[1] && f[2] && f[3]);
    SetPin(d, 18, !allY);
    SetPin(d, 17, g);
    SetPin(d, 15, !(g && !(cn && allY)));
}
