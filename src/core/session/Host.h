#pragma once
// Moved to host/Host.h; kept so that code written against the old place still builds.
#include "host/Host.h"
