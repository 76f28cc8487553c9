#pragma once
#define LEARNER_FAULT_PRINTS_FOREVER
#include "learner_queue.h"
