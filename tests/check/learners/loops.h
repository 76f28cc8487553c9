#pragma once
#define LEARNER_FAULT_LOOPS
#include "learner_queue.h"
