// printf-style formatting of the board's log texts.
#pragma once

#include <string>

std::string BoardFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));
