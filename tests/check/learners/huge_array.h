#pragma once
#define LEARNER_FAULT_HUGE_ARRAY
#include "learner_queue.h"
