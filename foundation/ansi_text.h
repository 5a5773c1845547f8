#pragma once
// The Windows-1252 text helpers sit in the platform layer, whose registry store folds key names
// with them too; every layer above reaches them through this header as well.
#include "platform/ansi_text.h"
