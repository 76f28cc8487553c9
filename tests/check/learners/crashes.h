#pragma once
#define LEARNER_FAULT_CRASHES
#include "learner_queue.h"
