// EntityRef as the orders name it: the reference lives with the inspector (Introspection/EntityRef.hpp).
#pragma once

#include "OstrelCore/Introspection/EntityRef.hpp"
