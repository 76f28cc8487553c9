#pragma once
#define LEARNER_FAULT_WRONG_TYPE
#include "learner_queue.h"
