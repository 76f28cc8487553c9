#pragma once
#define LEARNER_FAULT_COUNT_NOT_KEPT
#include "learner_queue.h"
