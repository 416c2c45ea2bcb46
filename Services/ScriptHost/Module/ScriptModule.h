#pragma once

typedef struct _object PyObject;

/// Creates the built-in module "Bravine", through which scripts reach entities, tables, texts and ports.
extern "C" PyObject* PyInit_Bravine();
