#pragma once
#define LEARNER_FAULT_ARRAY_ONE_SHORT
#include "learner_queue.h"
