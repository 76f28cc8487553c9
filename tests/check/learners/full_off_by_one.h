#pragma once
#define LEARNER_FAULT_FULL_OFF_BY_ONE
#include "learner_queue.h"
