#include "engine/io_notify.h"

#include "engine/engine_output.h"

void NotifyIOViews(std::int32_t hint) { Output().PortChanged(hint); }
