#pragma once
#define LEARNER_FAULT_ARRAY_OF_FOUR_AT_MOST
#include "learner_queue.h"
