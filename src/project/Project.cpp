#include "project/Project.h"

TProject::~TProject() = default;
