// Prints the string-table lines of the POLY term patterns (IDS_POLY_TERMS_1
// to IDS_POLY_TERMS_20) for resources/strings.rc; a test checks that the
// table there still follows this rule.
#include <cstdio>

#include "tools/poly_terms.h"

int main()
{
    for (int n = 1; n <= 20; ++n)
        std::printf("    IDS_POLY_TERMS_%d, \"%s\"\n", n, poly_terms::TermPattern(n).c_str());
    return 0;
}
