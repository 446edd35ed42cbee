# expect-error: line 2: bad number
wait soon
