// The compiled part of Boost.JSON, built into this library so that no Boost binary is needed.
#include <boost/json/src.hpp>
