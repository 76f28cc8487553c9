#pragma once
#define LEARNER_FAULT_THROWS
#include "learner_queue.h"
