// Parameter expressions of library texts, the POLY term table and the
// rewriting of POLY sources as B sources.
#include "analog/param_expression.h"
#include "analog/poly_conversion.h"
#include "model/model_state.h"
#include "model/string_table.h"
#include "model/text_helpers.h"
#include "resources/resource_ids.h"
#include "tools/poly_terms.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A result of 0 means success; otherwise it is the string resource id of the message, and out is
// not compared. parameters and defaults are lists in braces such as "{RA=1 R=2}", or null when
// there is no such list.
struct ExpressionCase {
    const char* expression;
    const char* parameters;
    const char* defaults;
    int result;
    const char* out;
};

// Arithmetic is accepted only inside parentheses: "(R*2)" gives 2000 while the bare "R*2" fails.
// Operators of equal rank group from the left, so "(12/2/3)" is 6/3 = 2. In "(1e+3/4)" the plus
// belongs to the exponent, which makes it 1000/4 = 250. A name found in parameters wins over
// defaults: with R=3 and a default of 1k the product is 6. "(RA+R)" gives 3 only if R is not taken
// for the start of RA.
TEST(ParamExpression, EvaluatesWithPrecedenceInsideParentheses)
{
    const ExpressionCase cases[] = {
        {"(8-2-1)", nullptr, nullptr, 0, "5"},
        {"(2*3+1)", nullptr, nullptr, 0, "7"},
        {"(1+2*3)", nullptr, nullptr, 0, "7"},
        {"(12/2/3)", nullptr, nullptr, 0, "2"},
        {"(R*2)", "{R=1k}", nullptr, 0, "2000"},
        {"((R*2))", "{R=1k}", nullptr, 0, "2000"},
        {"(R*2)", nullptr, "{R=1k}", 0, "2000"},
        {"(R*2)", "{R=3}", "{R=1k}", 0, "6"},
        {"(RA+R)", "{RA=1 R=2}", nullptr, 0, "3"},
        {"R*2", "{R=1k}", nullptr, IDS_PARAM_BAD_EXPRESSION, ""},
        {"(2*(5))", nullptr, nullptr, 0, "10"},
        {"", nullptr, nullptr, IDS_PARAM_EMPTY, ""},
        {"  ", nullptr, nullptr, IDS_PARAM_EMPTY, ""},
        {"(1e+3/4)", nullptr, nullptr, 0, "250"},
        {"(-(2+3))", nullptr, nullptr, 0, "-5"},
        {"(--2)", nullptr, nullptr, 0, "2"},
        {"(1/0)", nullptr, nullptr, IDS_PARAM_DIVIDE_ZERO, ""},
        {"NAME", "{R=1}", nullptr, IDS_PARAM_NO_MATCH, ""},
        {"NAME", nullptr, nullptr, IDS_PARAM_NO_VALUES, ""},
        {"(2))", nullptr, nullptr, IDS_PARAM_UNMATCHED, ""},
        {"(2*)", nullptr, nullptr, IDS_PARAM_MISSING_VALUE, ""},
        {"(2#3)", nullptr, nullptr, IDS_PARAM_BAD_CHARACTER, ""},
        {"(2+3", nullptr, nullptr, IDS_PARAM_BAD_EXPRESSION, ""},
        {"(*2)", nullptr, nullptr, IDS_PARAM_BAD_EXPRESSION, ""},
        {"1meg", nullptr, nullptr, 0, "1E6"},
        {"2.5m", nullptr, nullptr, 0, "0.0025"},
        {"TEXT", "{TEXT=\"a b\"}", nullptr, 0, "a b"},
        {"TEXT", "{TEXT=abc}", nullptr, 0, "abc"},
        {"(TEXT+1)", "{TEXT=abc}", nullptr, IDS_PARAM_BAD_EXPRESSION, ""},
    };
    for (const ExpressionCase& c : cases) {
        // The old text makes a success that writes nothing show up as a mismatch.
        std::string out = "old";
        EXPECT_EQ(c.result, EvalParamExpression(&out, c.expression, c.parameters, c.defaults)) << c.expression;
        if (c.result == 0) {
            EXPECT_EQ(c.out, out) << c.expression;
        }
    }
}

TEST(ParamExpression, ModelPathIsTheModelFolder)
{
    // The global holds a search pattern; the result must keep the folder with its closing
    // backslash and drop the "*.MOD" part. Both lists are null, so the answer can't come from a
    // parameter, and the second call shows that case does not matter.
    CopyString(ModelFilePath, "C:\\FQ\\MODELS\\*.MOD");
    std::string out;
    EXPECT_EQ(0, EvalParamExpression(&out, "MODEL_PATH", nullptr, nullptr));
    EXPECT_EQ("C:\\FQ\\MODELS\\", out);
    EXPECT_EQ(0, EvalParamExpression(&out, "model_path", nullptr, nullptr));
    EXPECT_EQ("C:\\FQ\\MODELS\\", out);
}

// The literals check TermPattern by itself, and the loop then checks the string resources against
// TermPattern. An error made alike in the rule and in the resources would show only in the
// literals.
TEST(PolyTerms, StringTableFollowsTheCoefficientOrder)
{
    // The given orders for three and four variables pin the rule itself.
    EXPECT_EQ("0|1|0,1|1+1|2|1,1|1,0,1|0,2|0,1,1|1+2|3|2,1|2,0,1|1,2|1,1,1|1,0,2|0,3|0,2,1|0,1,2|1+3|",
              poly_terms::TermPattern(3));
    EXPECT_EQ("0|1|0,1|1+1|2+1|2|1,1|1,0,1|1,1+1|0,2|0,1,1|0,1,0,1|1+2|1+1,1|2+2|3|2,1|2,0,1|2,1+1|1,2|",
              poly_terms::TermPattern(4));
    // The ids must be consecutive: n variables use IDS_POLY_TERMS_1 + n - 1, so the pattern for 20
    // lies 19 ids after the first.
    for (int n = 1; n <= 20; ++n) {
        char text[512];
        // Stops the test before text is compared when nothing was loaded into it.
        ASSERT_GT(LoadStringText(IDS_POLY_TERMS_1 + n - 1, text, sizeof text), 0) << n;
        EXPECT_EQ(poly_terms::TermPattern(n), text) << n;
    }
}

struct PolyCase {
    const char* line;
    // control is the letter of the quantity that drives the source, output the letter left of the
    // equals sign. 'V' with 'I' turns a G line into "I=" over V(1,2).
    char control, output;
    bool converted;
    const char* text;  // after the commented original
    unsigned problems;
};

// In the first case the nodes 3 0 are followed by the pairs 1 0 and 2 0 and the coefficients 0 1
// 1. The zero constant vanishes, factors of one are left out and ground is not written, which
// leaves V(1)+V(2). A pair with ground first becomes a negated voltage, and if all terms vanish
// the body is "0". Lines without POLY are refused, with no problem reported. Dropped IC= data and
// wrong coefficient counts still convert, but set a bit in problems.
TEST(PolyConversion, RewritesPolySourcesAsBehaviouralSources)
{
    const std::string eighty(30, '0');
    const PolyCase cases[] = {
        {"E1 3 0 POLY(2) 1 0 2 0 0 1 1", 'V', 'V', true, "BE1 3 0 V=V(1)+V(2)", 0},
        {"G2 4 0 POLY(1) 1 2 0.5 -1 2", 'V', 'I', true, "BG2 4 0 I=0.5-1*V(1,2)+2*(V(1,2)^2)", 0},
        {"E1 1 2 3 4 10", 'V', 'V', false, "", 0},
        {"E1 1 0 VALUE = {V(2)*3} 4 5", 'V', 'V', false, "", 0},
        {"E1 OUT 0 POLY(1) IN 0 0 2", 'V', 'V', true, "BE1 OUT 0 V=2*V(IN)", 0},
        {"e1 out 0 poly(1) 0 in 0 2", 'V', 'V', true, "BE1 OUT 0 V=2*-(V(in))", 0},
        {"E1 3 0 POLY(1) 1 0 0 0", 'V', 'V', true, "BE1 3 0 V=0", 0},
        {"F1 3 0 POLY(2) VA VB 0 1 1", 'I', 'I', true, "BF1 3 0 I=I(VA)+I(VB)", 0},
        {"H1 3 0 POLY(1) VA 1 2 IC=0.5", 'I', 'V', true, "BH1 3 0 V=1+2*I(VA)", kPolyIcDropped},
        {"E1 3 0 POLY(2) 1 0 2 0 5", 'V', 'V', true, "BE1 3 0 V=5", kPolyTooFew},
        {"E1 3 0 POLY(1) 1 0 0 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1", 'V', 'V', true, nullptr, kPolyTooMany},
    };
    for (const PolyCase& c : cases) {
        std::string text;
        unsigned problems = 0;
        EXPECT_EQ(c.converted, ConvertPolySource(c.line, c.control, c.output, &text, &problems)) << c.line;
        EXPECT_EQ(c.problems, problems) << c.line;
        if (!c.converted) continue;
        // The result opens with a bare "*" line and the original as a comment in its own case,
        // even where the new line has capitals: "e1 out" becomes "BE1 OUT".
        const std::string head = std::string("*\r\n*") + c.line + "\r\n";
        // This has to be an assertion that stops: with a text shorter than head, the substr below
        // would throw.
        ASSERT_EQ(head, text.substr(0, head.size())) << c.line;
        if (c.text) {
            EXPECT_EQ(c.text, text.substr(head.size())) << c.line;
        }
    }
}

// The coefficients are a zero constant and one for each of the 20 linear terms, so the last
// variable must appear as "+V(20)".
TEST(PolyConversion, TwentyVariablesUseAllTermsAndMoreAreTooMany)
{
    std::string nodes, coefficients = " 0";
    for (int i = 1; i <= 20; ++i) {
        nodes += " " + std::to_string(i) + " 0";
        coefficients += " 1";
    }
    std::string text;
    unsigned problems = 0;
    ASSERT_TRUE(ConvertPolySource("E1 99 0 POLY(20)" + nodes + coefficients, 'V', 'V', &text, &problems));
    EXPECT_EQ(0u, problems);
    EXPECT_NE(std::string::npos, text.find("+V(20)"));
    problems = 0;
    ASSERT_TRUE(ConvertPolySource("E1 99 0 POLY(21)" + nodes + " 21 0" + coefficients, 'V', 'V', &text, &problems));
    // Only the dimension bit is compared, so other problem bits may be set as well. The line still
    // counts as converted.
    EXPECT_EQ(kPolyDimension, problems & kPolyDimension);
    EXPECT_EQ(std::string::npos, text.find("V(21)"));
}

// Ten terms such as 1.5*V(1) with their plus signs take 90 characters, and "BE1 99 0 V=" adds 11.
// At 101 characters the statement can't stay on one line.
TEST(PolyConversion, LongExpressionsContinueOnPlusLines)
{
    std::string line = "E1 99 0 POLY(10)";
    for (int i = 1; i <= 10; ++i) line += " " + std::to_string(i) + " 0";
    line += " 0";
    for (int i = 1; i <= 10; ++i) line += " 1.5";
    std::string text;
    unsigned problems = 0;
    ASSERT_TRUE(ConvertPolySource(line, 'V', 'V', &text, &problems));
    // The commented original is itself longer than 80 characters and is not wrapped, so measuring
    // starts at the new statement.
    const std::string body = text.substr(text.find("BE1"));
    size_t at = 0, lines = 0;
    while (at < body.size()) {
        size_t end = body.find("\r\n", at);
        // The last line may lack its line end; at then moves past the size and ends the loop.
        if (end == std::string::npos) end = body.size();
        const std::string piece = body.substr(at, end - at);
        EXPECT_LT(piece.size(), 80u) << piece;
        if (lines > 0) {
            EXPECT_EQ("+ ", piece.substr(0, 2));
        }
        ++lines;
        at = end + 2;
    }
    EXPECT_GT(lines, 1u);
    // The last term must also be whole, not split between two lines.
    EXPECT_NE(std::string::npos, body.find("1.5*V(10)"));
}

// The order of the lines comes from AppendPolyProblems, not from the mask: IC= precedes the
// constants although it is named second here.
TEST(PolyConversion, ProblemLinesFollowInTheirOrder)
{
    std::string text;
    AppendPolyProblems(&text, kPolyTooMany | kPolyIcDropped);
    EXPECT_EQ("* Conversion problem in preceding POLY statement: IC= data not used.\r\n"
              "* Conversion problem in preceding POLY statement: Too many constants.\r\n",
              text);
}

}  // namespace
