// A second program for the look-up tests: opens the database, attaches the card library to it
// and loads one design, so that several programs can load the same file design at once. Its
// arguments: database type, parameters, cards folder, data folder, card type, design name. It
// prints the number of front sections and exits 0 when the design was found.
#include <cstdio>
#include <string>

#include "dorvex/DBGeneralDatabase.h"
#include "pellum/CardTemplate.h"
#include "pellum/Pellum.h"
#include "pellum/PellumConfig.h"

int main(int argc, char **argv)
{
    if (argc != 7)
        return 2;
    db::DBGeneralDatabase db;
    if (db.open(std::stoi(argv[1]), zeviq::ZKString(argv[2])) != 0)
        return 3;
    thePellum.attachDB(&db);
    thePellumConfig.setDataDir(zeviq::ZKString(argv[4]));
    thePellumConfig.setCardsDir(zeviq::ZKString(argv[3]));
    CardTemplate design;
    design.load(std::stoi(argv[5]), zeviq::ZKString(argv[6]));
    const size_t sections = design.layout(0).sections().size();
    std::printf("%zu\n", sections);
    thePellum.detachDB();
    db.close();
    return sections > 0 ? 0 : 1;
}
