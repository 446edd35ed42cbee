wait 1
# expect-error: line 3: unknown command
fly away
