#pragma once
#define LEARNER_FAULT_NO_WRAP_LAST
#include "learner_queue.h"
