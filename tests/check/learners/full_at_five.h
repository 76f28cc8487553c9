#pragma once
#define LEARNER_FAULT_FULL_AT_FIVE
#include "learner_queue.h"
