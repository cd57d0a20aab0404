#pragma once
// Every item class, for code that builds or inspects items of any class.

#include "model/block_start.h"
#include "model/choice.h"
#include "model/controls.h"
#include "model/grid.h"
#include "model/item_factory.h"
#include "model/numeric.h"
#include "model/open_text.h"
#include "model/question.h"
#include "model/rtime.h"
#include "model/scale.h"
#include "model/trade_off.h"
