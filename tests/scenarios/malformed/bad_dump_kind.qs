# expect-error: line 2: unknown dump kind
dump everything -
