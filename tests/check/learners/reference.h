#pragma once

// This project's own queue handed in as a learner's: it must agree with
// itself everywhere. Checked with queue/circular_queue.cpp and the words
// that define its print (words/console_print.cpp, words/messages.cpp).
#include "circular_queue.h"

using ringqueue::CircularQueue;
