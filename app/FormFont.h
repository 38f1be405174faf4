#pragma once

#include <QFont>

namespace quizmelt {

// Tahoma at 8 points where it is installed, otherwise the system's sans at 8 points.
QFont FormFont();

}  // namespace quizmelt
