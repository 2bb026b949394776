#pragma once
// The program: flags, config, the database and its migrations, both services and the HTTP side; SIGTERM or
// SIGINT stop it cleanly (no new connections, requests in flight answered, the database closed, status 0).
// Exit status 2 for a bad flag or config, 1 when the database or the address cannot be had.
// Depends on everything under service/.

namespace wb::service {

int runService(int argc, char** argv);

} // namespace wb::service
