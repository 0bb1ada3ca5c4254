// The quiltora executable; everything it does is in run_app (app.hpp).

#include "app/app.hpp"

int main(int argc, char** argv) { return app::run_app(argc, argv); }
