#pragma once
#define LEARNER_FAULT_NO_WRAP_FIRST
#include "learner_queue.h"
