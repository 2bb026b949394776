// wobbleball-service: the game service and the World Cup service over HTTP (see ServiceProgram.h).
#include "ServiceProgram.h"

int main(int argc, char** argv) {
    return wb::service::runService(argc, argv);
}
