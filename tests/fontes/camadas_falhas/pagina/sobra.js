// A part the build does not join.
