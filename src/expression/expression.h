#pragma once
// The condition language: tokens, scanner, parser, evaluator, text output.

#include "expression/evaluate.h"
#include "expression/expression_error.h"
#include "expression/parser.h"
#include "expression/token.h"
#include "expression/token_types.h"
#include "expression/tree_text.h"
#include "expression/zr_list.h"
#include "expression/zr_value.h"
