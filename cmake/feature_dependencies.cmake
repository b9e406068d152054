# Which feature may use which other feature: the one list that cmake/check_layers.cmake reads and
# docs/ARCHITECTURE.md quotes. "a -> b" lets the logic of src/a/ include the logic of src/b/;
# "a/ui -> b/ui" lets the windows of src/a/ui/ include those of src/b/ui/, "a/ui -> b" the logic
# of src/b/. A feature's windows may use whatever its own logic may. Any other include from one
# feature's folder into another's fails the build until it is added here, and an entry that no
# include uses any more fails it too, so the list stays a true picture.
set(TESARO_FEATURE_DEPENDENCIES
  "card -> classification"
  "lbd -> card"
  "reports -> card"
  "lbd/ui -> card/ui"
  "reports/ui -> card/ui"
  "reports/ui -> classification"
  "reports/ui -> classification/ui"
)
