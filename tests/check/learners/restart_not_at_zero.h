#pragma once
#define LEARNER_FAULT_RESTART_NOT_AT_ZERO
#include "learner_queue.h"
