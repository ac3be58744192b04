// nailspa: the game. See README.md for the options and the input-script format.
#include <iostream>

#include "app/app.h"

int main(int argc, char** argv) {
    std::string error;
    auto options = app::parse_options(argc, argv, error);
    if (!options) {
        std::cerr << "nailspa: " << error << " (see --help)\n";
        return 2;
    }
    return app::run(*options);
}
