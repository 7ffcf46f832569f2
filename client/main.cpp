#include "engine/core/log.h"

int main(int argc, char** argv) {
  engine::log_line("[Quintarra] iniciando");
  return 0;
}
