#pragma once

// The bonus record is the bonus controller's; the in-app messages hand it their granted bonuses.
#include "economy/bonus/BonusModel.h"
