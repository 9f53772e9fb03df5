// The parameter expressions in braces of a model or subcircuit text: a
// parameter's value, a number, MODEL_PATH, or arithmetic in parentheses.
#pragma once
#include <string>

// Evaluates expression (the text between '{' and '}') with the device's
// parameter text and the library's default text (either may be null;
// pairs of name '=' value). The output is the value (a number written as
// %G), a parameter's text value, or the model folder. 0, or the message id
// of the fault: IDS_PARAM_NO_VALUES to IDS_PARAM_EMPTY. Inside parentheses
// '*' and '/' bind before '+' and '-', each left to right; a leading '-'
// negates the value or parenthesis after it.
int EvalParamExpression(std::string* out, const char* expression, const char* parameters,
                        const char* defaults);
