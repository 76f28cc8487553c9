#pragma once
#define LEARNER_FAULT_NEVER_RELEASED
#include "learner_queue.h"
