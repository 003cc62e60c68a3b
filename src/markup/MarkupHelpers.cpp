#include "MarkupHelpers.h"
