/*
 * Runs RunQuery on the arguments after the program name and returns its exit code.
 */
#include <string>
#include <vector>

#include "query/query_command.h"

int main(int argc, char** argv) {
  return query::RunQuery(std::vector<std::string>(argv + 1, argv + argc));
}
