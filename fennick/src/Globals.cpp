// The library's three globals, made in this order when it loads and destroyed in the reverse
// order: the configuration, the open database and the library object.
#include "fennick/AppConfig.h"
#include "fennick/AppDatabase.h"
#include "fennick/Fennick.h"

AppConfig theAppConfig;
AppDatabase theAppDB;
Fennick theFennick;
